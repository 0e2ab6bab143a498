// Workbooks: reading old wage sheets and writing the yearly export.
#pragma once

#include "cekirdek/excel_oku.h"
#include "cekirdek/excel_yaz.h"
