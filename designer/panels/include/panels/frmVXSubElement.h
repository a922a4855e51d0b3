// frmVXSubElement: the sub symbol effect window, used through its default instance. Until its
// own window comes it keeps what its caller sets, records each input in the order set ("Load"
// where the window was built) and knows its OK button only, which unloads it. Unloading, by
// OK or the close box, stores the calling panel's row (its Save) and shows the panel again (its
// Display), then lets the object and the panel go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace designer {

class IInformation;

class frmVXSubElement : public ui::Form {
 public:
  // What `Objet` is.
  static constexpr int16_t kForElementType = 0;
  static constexpr int16_t kForFilter = 1;

  frmVXSubElement();

  // The element type or filter whose sub symbol parameters the window edits.
  const com::ComPtr<IUnknown>& Objet() const { return objet_; }
  void SetObjet(com::ComPtr<IUnknown> object);
  const std::string& SymbName() const { return symbName_; }
  void SetSymbName(const std::string& name);
  int16_t ForW() const { return forW_; }
  void SetForW(int16_t forWhat);
  // The calling panel, not owned.
  IInformation* CurInfo() const { return curInfo_; }
  void SetCurInfo(IInformation* panel);

  // "<input>" for an object, "<input>=<value>" for a text or number, in order.
  const std::vector<std::string>& InputsSet() const { return inputs_; }

  ui::CommandButton m_btnOK;

 private:
  void Form_Unload();

  com::ComPtr<IUnknown> objet_;
  std::string symbName_;
  int16_t forW_ = kForElementType;
  IInformation* curInfo_ = nullptr;
  std::vector<std::string> inputs_;
};

}  // namespace designer
