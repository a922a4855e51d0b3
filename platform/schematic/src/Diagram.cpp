/*
 * Keeps the name of a diagram's current arrangement with its undo and redo steps, and serves the
 * views of the diagram. The outermost BeginOperation notes the arrangement, Arrange changes it,
 * and the matching EndOperation turns all changes between into one step; outside an operation each
 * Arrange is a step of its own. Detach cuts the diagram off from its project, after which
 * BeginOperation and Arrange are refused.
 */
#include "Diagram.h"

#include "CallRecord.h"
#include "Member.h"
#include "ObjectList.h"
#include "VxProject.h"
#include "schematic/CommandLog.h"
#include "schematic/Errors.h"

namespace schematic {
namespace {

inline constexpr char kDiagramViewListName[] = "IVxDiagramViewList";
using DiagramViewList = ObjectList<IVxDiagramViewList, IVxDiagramView, kDiagramViewListName>;

// Holds a copy of the coordinates, so a point already handed out does not follow later changes of
// the view's extent.
class Point : public com::ComObject<IVxPoint> {
 public:
  Point(double x, double y) : x_(x), y_(y) {}
  HRESULT X(double* x) override {
    return Member("IVxPoint.X", [&] {
      com::RequireOut(x);
      *x = x_;
    });
  }
  HRESULT Y(double* y) override {
    return Member("IVxPoint.Y", [&] {
      com::RequireOut(y);
      *y = y_;
    });
  }

 private:
  double x_;
  double y_;
};

com::ComPtr<IVxPoint> MakePoint(double x, double y) {
  com::ComPtr<Point> point;
  com::ThrowIfFailed(com::MakeObject(&point, x, y));
  return com::ComPtr<IVxPoint>(point.Get());
}

}  // namespace

// The type is written with its namespace because inside this class plain Diagram means the method
// of that name.
DiagramView::DiagramView(schematic::Diagram* diagram, std::string name, std::string caption)
    : diagram_(diagram), name_(std::move(name)), caption_(std::move(caption)) {}

HRESULT DiagramView::Name(com::Bstr* name) {
  return Member("IVxDiagramView.Name", [&] { PutText(name, name_); });
}
HRESULT DiagramView::Diagram(IVxDiagram** diagram) {
  return Member("IVxDiagramView.Diagram", [&] { return PutObject(diagram, diagram_); });
}
HRESULT DiagramView::State(IVxViewState** state) {
  // The view is its own state object, so the caller gets another interface of the same object and
  // no snapshot.
  return Member("IVxDiagramView.State",
                [&] { return PutObject(state, static_cast<IVxViewState*>(this)); });
}
HRESULT DiagramView::VisibleExtent(IVxPoint** first, IVxPoint** second) {
  return Member("IVxDiagramView.VisibleExtent", [&] {
    // Both pointers are checked before either point is made or written.
    com::RequireOut(first);
    com::RequireOut(second);
    *first = MakePoint(extent_.firstX, extent_.firstY).Detach();
    *second = MakePoint(extent_.secondX, extent_.secondY).Detach();
  });
}
HRESULT DiagramView::Caption(com::Bstr* caption) {
  return Member("IVxDiagramView.Caption", [&] { PutText(caption, caption_); });
}
HRESULT DiagramView::Mode(com::Bstr* mode) {
  return Member("IVxDiagramView.Mode", [&] { PutText(mode, mode_); });
}
HRESULT DiagramView::Close() {
  return Member("IVxDiagramView.Close", [&] {
    // Closing may release the last other reference to this view. The extra one keeps the object
    // alive until the body has finished.
    com::ComPtr<DiagramView> keep(this);
    RecordCall("IVxDiagramView.Close " + name_);
    // A view without a diagram, or whose diagram has left its project, has nothing to be closed
    // in; the call is still recorded and succeeds.
    if (diagram_ && diagram_->Project()) diagram_->Project()->CloseView(*this);
  });
}
HRESULT DiagramView::Redraw(LONG mode) {
  return Member("IVxDiagramView.Redraw", [&] {
    ++redraws_;
    RecordCall("IVxDiagramView.Redraw " + std::to_string(mode));
  });
}
HRESULT DiagramView::RedrawCount(LONG* count) {
  return Member("IVxDiagramView.RedrawCount", [&] {
    com::RequireOut(count);
    *count = redraws_;
  });
}
HRESULT DiagramView::Flag(VARIANT_BOOL* flag) {
  return Member("IVxViewState.Flag", [&] { PutBool(flag, legend_); });
}
HRESULT DiagramView::SetFlag(VARIANT_BOOL flag) {
  // Any value other than VARIANT_FALSE counts as set, so a caller passing 1 instead of
  // VARIANT_TRUE is understood.
  return Member("IVxViewState.SetFlag", [&] { legend_ = flag != VARIANT_FALSE; });
}

Diagram::Diagram(VxProject* project, std::string name, std::string typeName)
    : project_(project), name_(std::move(name)), typeName_(std::move(typeName)) {}

void Diagram::CheckOpen() const {
  if (!project_) Refuse(kVxNotOwned, "The diagram '" + name_ + "' is closed.");
}

HRESULT Diagram::Redraw(LONG mode) {
  return Member("IVxDiagram.Redraw", [&] {
    ++redraws_;
    RecordCall("IVxDiagram.Redraw " + std::to_string(mode));
  });
}
HRESULT Diagram::RedrawCount(LONG* count) {
  return Member("IVxDiagram.RedrawCount", [&] {
    com::RequireOut(count);
    *count = redraws_;
  });
}
HRESULT Diagram::Name(com::Bstr* name) {
  return Member("IVxDiagram.Name", [&] { PutText(name, name_); });
}
HRESULT Diagram::DiagramTypeName(com::Bstr* name) {
  return Member("IVxDiagram.DiagramTypeName", [&] { PutText(name, typeName_); });
}
HRESULT Diagram::Views(IVxDiagramViewList** views) {
  return Member("IVxDiagram.Views", [&] { HandOutList<DiagramViewList>(views_, views); });
}

HRESULT Diagram::BeginOperation(const com::Bstr&, VARIANT_BOOL* started) {
  return Member("IVxDiagram.BeginOperation", [&] {
    CheckOpen();
    // Operations nest, and only the outermost notes where it started. Two calls in a row bring the
    // depth to 1 and then 2, and report started as true and then false.
    if (operationDepth_++ == 0) operationStart_ = arrangement_;
    if (started) *started = operationDepth_ == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    RecordCall("IVxDiagram.BeginOperation");
  });
}

HRESULT Diagram::EndOperation() {
  return Member("IVxDiagram.EndOperation", [&] {
    if (operationDepth_ == 0) Refuse(E_UNEXPECTED, "No operation of the diagram is open.");
    RecordCall("IVxDiagram.EndOperation");
    // An inner end only lowers the depth. From "A", arranging "B" and then "C" in one operation
    // leaves the single step A to C; ending at "A" again adds no step and keeps the redo steps.
    if (--operationDepth_ > 0 || operationStart_ == arrangement_) return;
    undo_.push_back({operationStart_, arrangement_});
    redo_.clear();
  });
}

HRESULT Diagram::CanUndo(VARIANT_BOOL* can) {
  // Mirrors the test in Undo, which refuses while an operation is open even if earlier steps
  // exist.
  return Member("IVxDiagram.CanUndo",
                [&] { PutBool(can, operationDepth_ == 0 && !undo_.empty()); });
}
HRESULT Diagram::CanRedo(VARIANT_BOOL* can) {
  return Member("IVxDiagram.CanRedo",
                [&] { PutBool(can, operationDepth_ == 0 && !redo_.empty()); });
}

HRESULT Diagram::Undo() {
  return Member("IVxDiagram.Undo", [&] {
    if (operationDepth_ > 0 || undo_.empty()) Refuse(E_UNEXPECTED, "There is nothing to undo.");
    // Copied, because pop_back destroys the element. The step holds both ends, so the same record
    // serves Redo afterwards.
    Step step = undo_.back();
    undo_.pop_back();
    arrangement_ = step.before;
    redo_.push_back(step);
    RecordCall("IVxDiagram.Undo");
  });
}

HRESULT Diagram::Redo() {
  return Member("IVxDiagram.Redo", [&] {
    if (operationDepth_ > 0 || redo_.empty()) Refuse(E_UNEXPECTED, "There is nothing to redo.");
    Step step = redo_.back();
    redo_.pop_back();
    // With steps A to B and B to C, Undo goes back to B and puts the second step on redo_; Redo
    // then takes its after value, C.
    arrangement_ = step.after;
    undo_.push_back(step);
    RecordCall("IVxDiagram.Redo");
  });
}

HRESULT Diagram::Arrangement(com::Bstr* algorithm) {
  return Member("IVxDiagram.Arrangement", [&] { PutText(algorithm, arrangement_); });
}

void Diagram::Arrange(const std::string& algorithm) {
  CheckOpen();
  // Inside an operation only the current name changes, and EndOperation compares it with the start
  // to make the step.
  if (operationDepth_ > 0) {
    arrangement_ = algorithm;
    return;
  }
  // The step is stored before arrangement_ is overwritten, as it needs the old name. A new step
  // also ends what could be redone, since those steps led on from a state that has now been left.
  undo_.push_back({arrangement_, algorithm});
  redo_.clear();
  arrangement_ = algorithm;
}

void Diagram::Detach() {
  // Clients may still hold views after the list lets go of them, so each view is detached before
  // the list is cleared.
  for (auto& view : views_) view->Detach();
  views_.clear();
  // CheckOpen takes a null project as the sign that the diagram is closed.
  project_ = nullptr;
}

void SetVisibleExtent(IVxDiagramView* view, double firstX, double firstY, double secondX,
                      double secondY) {
  // A null view, or one of another class, is passed over silently.
  if (auto* ours = dynamic_cast<DiagramView*>(view))
    ours->SetVisibleExtent(firstX, firstY, secondX, secondY);
}

}  // namespace schematic
