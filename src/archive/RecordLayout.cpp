/*
 * Computes each field's byte offset and the total record size from a field table, and provides the
 * three layouts as function-local statics built on first use.
 */
#include "archive/RecordLayout.h"

#include "archive/LayoutFields.h"

namespace {

template <std::size_t N>
constexpr int bytesOf(const std::array<FieldSpec, N> &fields)
{
    int sum = 0;
    for (const auto &f : fields)
        sum += f.capacity + 1;
    return sum;
}

// These totals are the record sizes the layouts declare, so a table change that alters one of them
// fails the build.
static_assert(bytesOf(LayoutTables::kJournal) == 12179);
static_assert(bytesOf(LayoutTables::kEquipment) == 3448);
static_assert(bytesOf(LayoutTables::kWorkers) == 4043);

} // namespace

RecordLayout::RecordLayout(const char *archiveName, TextForm form, std::span<const FieldSpec> fields)
    : m_archiveName(archiveName), m_form(form), m_fields(fields)
{
    // m_offsets holds 64 entries, and the largest table here, the worker table, has 51 fields.
    Q_ASSERT(fields.size() <= std::size(m_offsets));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each field starts where the previous one ended: in the journal, Numero takes bytes 0 to
        // 50, so Data starts at 51.
        m_offsets[i] = m_size;
        m_size += fields[i].capacity + 1;
    }
}

namespace Layouts {

const RecordLayout &journal()
{
    // Only the journal uses CharArray, so it is the one layout that keeps blanks (trimsBlanks is
    // false).
    static const RecordLayout layout("journal", TextForm::CharArray, LayoutTables::kJournal);
    return layout;
}

const RecordLayout &equipment()
{
    static const RecordLayout layout("equipment", TextForm::LengthPrefixed, LayoutTables::kEquipment);
    return layout;
}

const RecordLayout &workers()
{
    static const RecordLayout layout("workers", TextForm::LengthPrefixed, LayoutTables::kWorkers);
    return layout;
}

} // namespace Layouts
