/*
 * Writes the given records as the equipment archive of the current program folder; a write failure
 * fails the running test.
 */
#include "EquipmentFixtures.h"

#include "archive/Archives.h"
#include "archive/RecordLayout.h"

#include <QTest>

namespace Fixtures {

void writeInventory(const QList<Fields> &records)
{
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), records));
}

} // namespace Fixtures
