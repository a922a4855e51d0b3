// Palettra's page classes as a property sheet finds them: through the categories its
// registration writes, made by class identifier through the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/ErrorInfo.h"
#include "hosts/testing/ServerRegistration.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/pages/PageClasses.h"

namespace symbology {
namespace {

// Sorts the rows by their second category, and whatever is not a text background page counts as a
// symbol page. Row order is kept because the test compares whole vectors. Each row needs at least
// two categories, as the entry at index 1 is read unchecked.
std::vector<CLSID> RowClasses(bool textBackground) {
  std::vector<CLSID> classes;
  for (const ObjectMapEntry& row : PageClassRows())
    if ((*row.categories[1] == kTextBackgroundPropertyPagesCategory) == textBackground)
      classes.push_back(*row.clsid);
  return classes;
}

TEST(PagesRegistration, categories_list_the_pages_in_row_order_and_pages_answer_their_interfaces) {
  // The registration is tied to this object's scope, so it is declared first and stays in place
  // for every lookup and creation below.
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());

  const std::vector<CLSID> symbolPages = RowClasses(false);
  const std::vector<CLSID> backgroundPages = RowClasses(true);
  ASSERT_EQ(symbolPages.size(), 25u);
  ASSERT_EQ(backgroundPages.size(), 4u);
  // Comparing vectors checks the order as well as the contents: the category has to list the
  // classes as the rows do.
  EXPECT_EQ(com::ClassesOfCategory(kSymbolPropertyPagesCategory), symbolPages);
  EXPECT_EQ(com::ClassesOfCategory(kTextBackgroundPropertyPagesCategory), backgroundPages);
  const std::vector<CLSID> componentPages = com::ClassesOfCategory(kComponentPagesCategory);
  // Both kinds are component pages too: 25 + 4 = 29.
  EXPECT_EQ(componentPages.size(), 29u);
  for (const CLSID& page : symbolPages)
    EXPECT_NE(std::find(componentPages.begin(), componentPages.end(), page), componentPages.end());

  com::ComPtr<IUnknown> page;
  ASSERT_EQ(com::CreateObject(SimpleLinePropertyPage::kClsid, &page), S_OK);
  for (const IID& iid : {IPropertyPage::kIid, ComponentPage::kIid, HostedPage::kIid,
                         HostedPage2::kIid, PageUnits::kIid, EditorReadOnly::kIid}) {
    com::ComPtr<IUnknown> answer;
    EXPECT_EQ(page->QueryInterface(iid, answer.ReleaseAndGetVoidAddress()), S_OK)
        << com::GuidToString(iid);
  }
  com::ComPtr<ISupportErrorInfo> errorInfo;
  // Refusing ISupportErrorInfo is part of what is expected of the page, not a failed creation.
  EXPECT_EQ(com::QueryTo(page.Get(), &errorInfo), E_NOINTERFACE);

  com::ComPtr<ClassIdentity> identity;
  ASSERT_EQ(com::QueryTo(page.Get(), &identity), S_OK);
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(identity->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, SimpleLinePropertyPage::kClsid);
  com::Bstr progId;
  EXPECT_EQ(identity->GetProgID(&progId), S_OK);
  EXPECT_EQ(progId.str(), "ovraDisplayUI.SimpleLinePropertyPage.1");
}

}  // namespace
}  // namespace symbology
