#pragma once

#include "Fixtures.h"
#include "journal/SealRegister.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Helpers for the tests of the photo annex: a journal page with attachments, a picture whose
// orientation shows, and the register's entries.
namespace PhotoFixtures {

// A journal page of `date`, with the attachment fields `attached`.
Fixtures::Fields page(const QString &date, const Fixtures::Fields &attached = {});
// A picture of `size`: the top-left quarter blue, the rest red.
QImage marked(QSize size);
// The entries of the seal register of `archive`.
QList<SealEntry> sealEntries(const QString &archive);

} // namespace PhotoFixtures
