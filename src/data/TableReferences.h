#pragma once
// The references between the loaded tables: every id a row names in another table must be there
// and of the kind the row needs (a costume's part, a mannequin's eye colouring, a quest's story
// lines). What one table can tell alone is its own load's business (TableRow.h); this needs all
// thirteen loaded. The game checks it once it has read its tables, the data checker beside its
// checks of the other assets.
#include <vector>

#include "data/TableRow.h"

namespace pelloria {

// Each problem names the referring table, its line and the column of the reference.
std::vector<TableError> CheckTableReferences();

}  // namespace pelloria
