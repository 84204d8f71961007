/*
 * Serves rows of text to Qt views as a flat table: rows come from setRows, columns from the
 * design's grid, and headers from each grid column's header bytes read as UTF-8.
 */
#include "archive/ui/SheetGridModel.h"

SheetGridModel::SheetGridModel(const SheetDesign &design, QObject *parent)
    : QAbstractTableModel(parent), m_design(design)
{}

void SheetGridModel::setRows(QList<QStringList> rows)
{
    // The reset brackets the swap so that attached views drop their cached row count before it
    // changes.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// QList::value gives an empty list or string for an index out of range, so a short row shows blank
// cells instead of failing.
QString SheetGridModel::cell(int row, int column) const { return m_rows.value(row).value(column); }

int SheetGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SheetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_design.grid.size());
}

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(m_design.grid[section].header);
}
