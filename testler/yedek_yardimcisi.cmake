# The program the backup test kills at random moments.
add_executable(yedek_dongusu ${CMAKE_CURRENT_SOURCE_DIR}/yardimci/yedek_dongusu.cpp)
target_link_libraries(yedek_dongusu PRIVATE cekirdek)
target_compile_options(yedek_dongusu PRIVATE ${ZELVORANT_UYARILAR})

add_dependencies(yedek_testi yedek_dongusu)
target_compile_definitions(yedek_testi PRIVATE YEDEK_DONGUSU="$<TARGET_FILE:yedek_dongusu>")
