/*
 * Returns the version text the build defines as CANTILOG_VERSION.
 */
#include "foundation/Version.h"

QString Version::text() { return QStringLiteral(CANTILOG_VERSION); }
