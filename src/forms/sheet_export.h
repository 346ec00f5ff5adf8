#pragma once

#include <functional>

namespace talmo::db {
class Query;
}
namespace talmo::xlsx {
class Workbook;
}

namespace talmo::forms {

struct SheetExportOptions {
    // Leading fields written; 0 writes every field.
    int columns = 0;
    // Widens a column to its title (length + 3) and to each value's text
    // (length + 10); otherwise only date columns are widened, so that their
    // dates show instead of "####".
    bool fitWidths = false;
    // Told every so many rows, and at the end, how many of how many rows are
    // written; an exception thrown from it ends the export.
    std::function<void(int written, int total)> progress;
};

// Writes a query's rows to a workbook's sheet: the fields' display names on
// the first row (bold, kept in view), then one row per record.
//
// A cell takes its field's data type, never what its text looks like: codes
// such as "00123", long keys and "1/2" stay texts. Floating-point and integer
// fields become numbers (an integer of more than 15 digits, beyond what a
// cell keeps exactly, becomes its text), date fields dates, everything else
// the field's text; a null field leaves its cell empty.
//
// The query must be open; every row is read, from the first, and the current
// row is the same afterwards. Returns the number of rows written.
int writeSheet(db::Query& query, xlsx::Workbook& book, const SheetExportOptions& options = {});

} // namespace talmo::forms
