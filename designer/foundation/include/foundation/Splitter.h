// Splitter: turns a thin picture box on a form into a bar dragged between two panes.
//
// The form hands it the bar, itself and the object whose extent the bar follows, forwards the
// bar's mouse-down to MouseDown and lays out its panes from the bar's position in its own
// resize handling. The splitter listens to the form's mouse-move, mouse-up and resize beside
// the form's own handlers: it moves the bar while dragging, keeps it inside the allowed range,
// shows the drag by colour and pointer, and after the drop sends the form a size message so
// that it lays itself out again.
#pragma once

#include <cstdint>
#include <memory>

namespace ui {
class Control;
class Form;
class PictureBox;
}  // namespace ui

namespace designer {

class Splitter {
 public:
  // 0: a horizontal bar between an upper and a lower pane; any other value a vertical one.
  static constexpr int32_t kHorizontal = 0;
  static constexpr int32_t kVertical = 1;

  Splitter();
  // Lets the bar, the form and the tracked object go; the form's own handlers stay.
  ~Splitter();
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  // Least room kept after the bar (right or bottom), in the form's scale units.
  float MaxBorder() const { return maxBorder_; }
  void SetMaxBorder(float value) { maxBorder_ = value; }
  // Least room kept before the bar (left or top).
  float MinBorder() const { return minBorder_; }
  void SetMinBorder(float value) { minBorder_ = value; }
  int32_t Orientation() const { return orientation_; }
  // Also shapes a bound bar: 4 pixels thick, with the sizing pointer of its direction unless
  // its pointer is the custom one.
  void SetOrientation(int32_t orientation);
  // The form or control along whose extent the bar is stretched; null: none.
  ui::Control* TrackSizeObject() const { return tracked_; }
  void SetTrackSizeObject(ui::Control* object) { tracked_ = object; }

  // Binds and prepares the bar. `trackSizeObject` null: the form. `moveOffset`: the distance
  // between the mouse and the bar's near edge while dragging.
  void Initialize(ui::PictureBox& splitter, ui::Form& parentForm, int32_t orientation,
                  ui::Control* trackSizeObject, float moveOffset, int32_t backColor,
                  int32_t hiliteColor);
  // Starts a drag: the bar takes the highlight colour and the form captures the mouse.
  void MouseDown();

 private:
  void ParentMouseMove(int16_t button, int16_t shift, int32_t x, int32_t y);
  void ParentMouseUp(int16_t button, int16_t shift, int32_t x, int32_t y);
  void ParentResize();
  bool Vertical() const { return orientation_ != kHorizontal; }
  // Holds the position that counts inside the limits; true when it was outside them.
  bool ClampToRange(double& x, double& y) const;
  void PlaceBar(double x, double y);
  // Stops listening to the form and lets everything go.
  void Unbind();

  ui::Control* tracked_ = nullptr;
  double moveOffset_ = 0;
  ui::PictureBox* bar_ = nullptr;
  int32_t orientation_ = kHorizontal;
  float minBorder_ = 0;
  float maxBorder_ = 0;
  bool dragging_ = false;
  int32_t backColor_ = 0;
  int32_t hiliteColor_ = 0;
  ui::Form* parent_ = nullptr;
  // The form's events reach the splitter while this lives.
  std::shared_ptr<Splitter*> binding_;
};

}  // namespace designer
