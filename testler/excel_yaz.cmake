# The sample workbook writer and its check by an independent reader (Debian's
# python3-openpyxl; /usr/bin/python3, as the first python3 on PATH may lack it).
add_executable(excel_ornegi ${CMAKE_CURRENT_SOURCE_DIR}/yardimci/excel_ornegi.cpp)
target_include_directories(excel_ornegi PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/yardimci)
target_link_libraries(excel_ornegi PRIVATE test_ortak)
target_compile_options(excel_ornegi PRIVATE ${ZELVORANT_UYARILAR})

add_test(NAME excel_yaz_openpyxl
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/openpyxl_oku.py $<TARGET_FILE:excel_ornegi>)
set_tests_properties(excel_yaz_openpyxl PROPERTIES ENVIRONMENT "${TEST_ORTAMI}" TIMEOUT 120)

target_include_directories(excel_yaz_testi PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/yardimci)
