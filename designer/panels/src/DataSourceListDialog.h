// The data source dialog opened from a panel's "Data Source" row: it edits the data source the
// row's drop-down list names (a new one when it names none) and, when confirmed, refills the
// list and selects what the dialog named. The panel writes nothing itself: the list standing
// over the cell carries the choice, which the grid controller commits as the user's.
// Private to designer/panels.
#pragma once

namespace designer {

class IContainer;

namespace panels {

void EditDataSourceOfList(IContainer& host);

}  // namespace panels
}  // namespace designer
