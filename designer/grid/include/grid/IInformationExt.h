// IInformationExt: what a panel that manages a list offers the host's list buttons and list
// view. A host reaches it by asking its current panel (std::dynamic_pointer_cast); members a
// panel has no use for do nothing.
#pragma once

namespace ui {
class ListItem;
}

namespace designer {

class IInformationExt {
 public:
  virtual ~IInformationExt() = default;

  virtual void ClickOnAdd() = 0;
  virtual void ClickOnEdit() = 0;
  virtual void ClickOnDelete() = 0;
  virtual void ClickOnFlag() = 0;
  virtual void ClickOnUp() = 0;
  virtual void ClickOnDown() = 0;
  virtual void ItemClickOnListView(ui::ListItem& item) = 0;
};

}  // namespace designer
