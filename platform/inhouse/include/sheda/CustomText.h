// DDX_OVRA_CustomText: exchanges a number with a dialog's edit box as it is shown, without unit
// conversion (angles, scales): saving reads the number the text starts with ("." as the decimal
// point, 0 for no number), loading writes it with four decimals.
#pragma once

#include "ui/DataExchange.h"

namespace sheda {

void DDX_OVRA_CustomText(ui::DataExchange& exchange, int id, double& value);

}  // namespace sheda
