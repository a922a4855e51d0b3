// The query editor's test fixture: over the project editor, a project with the data sources
// Roads and Streets (of the own class, which notes what it opens), a calling panel that counts
// its displays, and a container that notes its refreshes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataSourceEditorTest.h"
#include "editors/frmVXQuery.h"
#include "grid/IContainer.h"
#include "grid/IInformation.h"
#include "schematic/Classes.h"

namespace designer::testing {
namespace query_editor_test {

class QueryCallingPanel : public IInformation {
 public:
  void Save() override {}
  void Display() override { ++displays; }
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoQueryCaller"; }
  void InitTab(const std::string& = {}) override {}
  int displays = 0;
};

// The project editor's controller, with the refreshes noted instead of made.
class QueryNotingContainer : public IContainer {
 public:
  explicit QueryNotingContainer(std::shared_ptr<ControlManager> manager)
      : manager_(std::move(manager)) {}
  void Refresh(const std::string& caption = {}) override { refreshes.push_back(caption); }
  std::shared_ptr<ControlManager> CtrlManager() override { return manager_; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override {}
  std::vector<std::string> refreshes;

 private:
  std::shared_ptr<ControlManager> manager_;
};

}  // namespace query_editor_test

class QueryEditorTest : public frmVXDataSourceTest {
 protected:
  using Texts = std::vector<std::string>;

  void SetUp() override {
    frmVXDataSourceTest::SetUp();
    roads_ = Added(OwnDataSource::kClsid, "Roads", "roads");
    streets_ = Added(OwnDataSource::kClsid, "Streets", "streets");
    container_ = std::make_unique<query_editor_test::QueryNotingContainer>(Editor().CtrlManager());
    ui::App().SetTitle("Plexis Designer");
    Start::g_oVXO->SetModified(false);
    OwnDataSource::opened.clear();
  }

  static ui::FormAction Look(std::function<void(frmVXQuery&)> look) {
    return [look](ui::Form& form) { look(static_cast<frmVXQuery&>(form)); };
  }

  // Opens a fresh dialog on `object` over the noting container, as the launcher does, runs
  // `actions` while it shows and answers whether it ended cancelled.
  bool Open(IUnknown* object, const std::vector<ui::FormAction>& actions, bool refresh = true) {
    frmVXQuery editor;
    editor.SetRefreshInformation(refresh);
    editor.SetContainer(container_.get());
    com::ComPtr<IVxAttribute> attribute;
    if (SUCCEEDED(object->QueryInterface(IVxAttribute::kIid, attribute.ReleaseAndGetVoidAddress())))
      editor.SetAttributeQuery(attribute.Get());
    else
      editor.SetObjectType(As<IVxObjectType>(object).Get());
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(editor.Name(), action);
    // The project editor shows its own panel again whenever it is activated.
    Editor().CtrlManager()->SetInfo(panel_);
    editor.Show(ui::vbModal, &Editor());
    return editor.Canceled();
  }

  template <class T>
  static com::ComPtr<T> As(IUnknown* object) {
    com::ComPtr<T> viewed;
    object->QueryInterface(T::kIid, viewed.ReleaseAndGetVoidAddress());
    return viewed;
  }

  // A parameter list of "<name>:T" (text) or "<name>:N" entries.
  static com::ComPtr<IVxQueryParameters> ParameterList(const Texts& entries) {
    com::ComPtr<IVxQueryParameters> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &list));
    for (const std::string& entry : entries) {
      com::ComPtr<IVxQueryParameter> parameter;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameter, &parameter));
      com::ThrowIfFailed(parameter->SetName(com::Bstr(entry.substr(0, entry.size() - 2))));
      com::ThrowIfFailed(parameter->SetIsText(entry.back() == 'T' ? VARIANT_TRUE : VARIANT_FALSE));
      com::ThrowIfFailed(list->Add(parameter.Get()));
    }
    return list;
  }
  static Texts EntriesOf(IVxQueryParameters* list) {
    Texts entries;
    LONG count = 0;
    if (list) com::ThrowIfFailed(list->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxQueryParameter> parameter;
      com::ThrowIfFailed(list->Item(i, parameter.ReleaseAndGetAddressOf()));
      com::Bstr name;
      VARIANT_BOOL text = VARIANT_FALSE;
      com::ThrowIfFailed(parameter->Name(&name));
      com::ThrowIfFailed(parameter->IsText(&text));
      entries.push_back(name.str() + (text != VARIANT_FALSE ? ":T" : ":N"));
    }
    return entries;
  }

  // The query an object type or query attribute holds: data source name, text, parameters.
  struct Held {
    std::string source;
    std::string text;
    com::ComPtr<IVxQueryParameters> parameters;
  };
  static Held HeldBy(IUnknown* object) {
    Held held;
    com::ComPtr<IVxDataSource> source;
    com::Bstr text;
    if (auto attribute = As<IVxQueryAttribute>(object)) {
      com::ThrowIfFailed(attribute->DataSource(source.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(attribute->Query(&text));
      com::ThrowIfFailed(attribute->QueryParameters(held.parameters.ReleaseAndGetAddressOf()));
    } else {
      auto type = As<IVxObjectType>(object);
      com::ThrowIfFailed(type->DataSource(source.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(type->Query(&text));
      com::ThrowIfFailed(type->QueryParameters(held.parameters.ReleaseAndGetAddressOf()));
    }
    com::Bstr name;
    if (source) com::ThrowIfFailed(source->Name(&name));
    held.source = name.str();
    held.text = text.str();
    return held;
  }

  // An element type whose query runs on `source` with `text` and `parameters`.
  com::ComPtr<IVxElementType> QueriedType(const std::string& name, IVxDataSource* source,
                                          const std::string& text, const Texts& parameters) {
    auto type = ElementType(name.c_str(), kVxLink);
    EXPECT_EQ(type->SetDataSource(source), S_OK);
    EXPECT_EQ(type->SetQuery(com::Bstr(text)), S_OK);
    EXPECT_EQ(type->SetQueryParameters(ParameterList(parameters).Get()), S_OK);
    return type;
  }

  std::string Setting(const char* valueName) {
    Start::g_oRegistry->SetValueName(valueName);
    Start::g_oRegistry->SetDefault(com::Variant("none"));
    return com::ToText(Start::g_oRegistry->Value());
  }

  com::ComPtr<IVxDataSource> roads_;
  com::ComPtr<IVxDataSource> streets_;
  std::shared_ptr<query_editor_test::QueryCallingPanel> panel_ =
      std::make_shared<query_editor_test::QueryCallingPanel>();
  std::unique_ptr<query_editor_test::QueryNotingContainer> container_;
};

}  // namespace designer::testing
