// Page classes for the editors' tests: each slot is a class of its own that a test describes
// (title, priority, whether it applies, dirty state, help) and reads back (objects, units,
// read-only, applies, shows).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "ui/PageInterfaces.h"

namespace symbology::testing {

struct TestPageState {
  // What the page answers.
  std::string title;
  LONG priority = 0;
  bool applies = true;
  // A HostedPage instead of an IPropertyPage.
  bool hosted = false;
  bool dirty = false;
  // What a hosted page's get_IsPageDirty returns.
  HRESULT dirtyResult = S_OK;
  std::string helpFile;
  LONG helpId = 0;

  // What the page was told.
  std::vector<com::ComPtr<IUnknown>> objects;
  std::vector<LONG> units;
  bool readOnly = false;
  int applied = 0;
  int shown = 0;
  int hidden = 0;
  com::ComPtr<IUnknown> site;
  // The interfaces asked for that the page does not have.
  std::vector<IID> missingAsked;
};

inline constexpr int kTestPageSlots = 6;

// The class of a slot.
CLSID TestPageClass(int slot);
TestPageState& TestPage(int slot);

// Registers the slots' classes, described by `pages` in order, in `category` (after a registry
// root exists); the slots left are reset.
void RegisterTestPages(REFCATID category, const std::vector<TestPageState>& pages);
// Every slot back to a page that does not apply, holding nothing.
void ResetTestPages();
// Registers slot `slot`'s class under another class identifier (no category).
void RegisterTestPageAs(REFCLSID clsid, int slot, const TestPageState& page);

// The title of a page object, as the editors read it.
std::string TitleOf(IUnknown* page);

}  // namespace symbology::testing
