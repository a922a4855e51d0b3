// The effect writers of VexloUtils: one per kind of owner, each storing a text or the number of
// a label, or removing the effect for an empty one.
#include "ModelCalls.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "foundation/FailureBox.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;

// Owners whose effects are set and removed by code: element types, properties, flag and pattern
// models, and any owner by member name.
template <class Owner>
void Store(Owner& owner, Code code, const com::Variant& value) {
  com::ThrowIfFailed(owner.SetEffect(CodeNumber(code), value));
}

template <class Owner>
void PutText(Owner* owner, Code code, const std::string& text) {
  Owner& effects = Required(owner);
  if (text.empty()) {
    com::ThrowIfFailed(effects.RemoveEffect(CodeNumber(code)));
  } else {
    Store(effects, code, com::Variant(text));
  }
}

template <class Owner>
void PutLabel(Owner* owner, Code code, const std::string& label) {
  Owner& effects = Required(owner);
  if (label.empty()) {
    com::ThrowIfFailed(effects.RemoveEffect(CodeNumber(code)));
  } else {
    Store(effects, code, com::Variant(LabelToEffectValue(label)));
  }
}

// The project's highlight effects, seen as an owner of effects by code.
struct HighlightEffects {
  IVxProject& project;
  HRESULT SetEffect(LONG code, const com::Variant& value) {
    return project.SetHighlightEffect(code, value);
  }
  HRESULT RemoveEffect(LONG code) { return project.RemoveHighlightEffect(code); }
};

}  // namespace

void PutElementTypeEffect(IVxElementType* owner, GraphicParameterCode code,
                          const std::string& text) {
  PutText(owner, code, text);
}

void PutEnumElementTypeEffect(IVxElementType* owner, GraphicParameterCode code,
                              const std::string& label) {
  PutLabel(owner, code, label);
}

void PutPropertyEffect(IVxProperty* owner, GraphicParameterCode code, const std::string& text) {
  PutText(owner, code, text);
}

void PutEnumPropertyEffect(IVxProperty* owner, GraphicParameterCode code,
                           const std::string& label) {
  PutLabel(owner, code, label);
}

void PutObjectEffect(IUnknown* owner, GraphicParameterCode code, const std::string& text) {
  PutText(com::QueryMember<IEffectOwner>(owner).Get(), code, text);
}

void PutEnumObjectEffect(IUnknown* owner, GraphicParameterCode code, const std::string& label) {
  try {
    PutLabel(com::QueryMember<IEffectOwner>(owner).Get(), code, label);
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15001, "VexloUtils.PutEnumObjectEffect"));
  }
}

void PutFlagModelEffect(IVxFlagModel* owner, GraphicParameterCode code, const std::string& text) {
  PutText(owner, code, text);
}

void PutEnumFlagModelEffect(IVxFlagModel* owner, GraphicParameterCode code,
                            const std::string& label) {
  PutLabel(owner, code, label);
}

void PutPatternModelEffect(IVxPatternModel* owner, GraphicParameterCode code,
                           const std::string& text) {
  // A pattern model always has a symbol name or a pattern text, if only an empty one.
  if (text.empty() && (code == Code::SymbolName || code == Code::PatternText)) {
    Store(Required(owner), code, com::Variant(text));
  } else {
    PutText(owner, code, text);
  }
}

void PutEnumPatternModelEffect(IVxPatternModel* owner, GraphicParameterCode code,
                               const std::string& label) {
  PutLabel(owner, code, label);
}

void PutProjectParameter(IVxProject* project, GraphicParameterCode code, const std::string& text) {
  IVxProject& parameters = Required(project);
  // Parameters cannot be removed; only the default symbols may be emptied.
  if (text.empty() && code != Code::DefaultFlagSymbol && code != Code::DefaultNodeSymbol) return;
  com::ThrowIfFailed(parameters.SetParameter(CodeNumber(code), com::Variant(text)));
}

void PutProjectHighlightEffect(IVxProject* project, GraphicParameterCode code,
                               const std::string& text) {
  HighlightEffects highlights{Required(project)};
  PutText(&highlights, code, text);
}

void PutEnumProjectParameter(IVxProject* project, GraphicParameterCode code,
                             const std::string& label) {
  IVxProject& parameters = Required(project);
  if (label.empty()) return;
  com::ThrowIfFailed(
      parameters.SetParameter(CodeNumber(code), com::Variant(LabelToEffectValue(label))));
}

void PutEnumProjectHighlightEffect(IVxProject* project, GraphicParameterCode code,
                                   const std::string& label) {
  HighlightEffects highlights{Required(project)};
  PutLabel(&highlights, code, label);
}

}  // namespace designer::VexloUtils
