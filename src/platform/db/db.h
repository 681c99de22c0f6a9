#pragma once

// The data layer as screens use it.
// A screen includes this header for all of the data layer below, not each piece it uses; told
// to include-what-you-use so.
// IWYU pragma: begin_exports
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
// IWYU pragma: end_exports
