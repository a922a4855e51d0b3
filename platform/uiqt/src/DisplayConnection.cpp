/*
 * Reaches through Qt to its X11 connection and asks xcb whether that has failed, taking no events.
 */
#include "DisplayConnection.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

namespace uiqt {

bool DisplayConnectionBroken() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  // Without an application object or X11 the pointer is null, which counts as not broken.
  return connection && xcb_connection_has_error(connection) != 0;
}

}  // namespace uiqt
