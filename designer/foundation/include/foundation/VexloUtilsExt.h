// VexloUtilsExt: the project commands the main window and shutdown share, the list of the
// project's layout algorithms the main window and the diagram type panel show, and the field
// list of a query the identifier editor and the attribute panel offer.
#pragma once

#include <string>

#include "com/Guid.h"
#include "schematic/Components.h"

struct IVxDataSource;
struct IVxQueryParameters;

namespace ui {
class ComboBox;
class ListControl;
}  // namespace ui

namespace designer::VexloUtilsExt {

// The class identifier text of the default layout algorithm.
inline constexpr const char* kDefaultLayoutAlgorithm =
    com::kGuidText<schematic::kClsidHierarchicalLayout>.text;

// Asks the dataset manager to close the current project.
void CloseProject();

// Fills the list with the names of the fields the query returns on the data source, run once
// with the 32-bit value 0 for every parameter. No data source or an empty text leaves the list
// empty. A failure shows its description under its source, the names added before it kept.
void FillQueryFieldNames(ui::ListControl& list, std::string queryText, IVxDataSource* dataSource,
                         IVxQueryParameters* parameters);

// Fills the combo with the names of the project's layout algorithms in the project's order,
// after an empty entry when `addEmpty`, and selects the default algorithm (else entry 0).
// Every step skips its own failure; nothing is reported.
void FillLayoutAlgorithmCombo(ui::ComboBox& combo, bool addEmpty);

// Index of the first entry equal to `name` ignoring case; the entry count when none is.
int32_t FindEntryIgnoringCase(const ui::ComboBox& combo, const std::string& name);

}  // namespace designer::VexloUtilsExt
