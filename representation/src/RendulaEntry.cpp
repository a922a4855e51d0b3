// Rendula's entry: attached as the library loads, detached as it unloads.
#include "RendulaApp.h"

namespace {

struct RendulaAttachment {
  RendulaAttachment() { representation::AttachRendula(); }
  ~RendulaAttachment() { representation::DetachRendula(); }
};
const RendulaAttachment kRendulaAttachment;

}  // namespace
