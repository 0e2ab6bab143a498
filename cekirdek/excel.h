// Workbooks: reading old wage sheets and writing the yearly export.
#pragma once

#if __has_include("cekirdek/excel_oku.h")
#include "cekirdek/excel_oku.h"
#endif
#if __has_include("cekirdek/excel_yaz.h")
#include "cekirdek/excel_yaz.h"
#endif

namespace excel {}
namespace X = excel;
