/*
 * Writes the given records as the whole workers archive; the current test fails through QVERIFY if
 * the write fails.
 */
#include "WorkerFixtures.h"

#include "archive/Archives.h"
#include "archive/RecordLayout.h"

#include <QTest>

namespace Fixtures {

void writeWorkers(const QList<Fields> &workers)
{
    QVERIFY(Fixtures::writeArchive(Archives::workersPath(), Layouts::workers(), workers));
}

} // namespace Fixtures
