#pragma once

#include "archive/Spreadsheet.h"

#include <QAbstractTableModel>

// The rows of an export grid: one text per cell, the headers of the sheet's grid columns.
// A view asks only for the cells it paints, so a large archive costs its texts and nothing
// per cell besides.
class SheetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetGridModel(const SheetDesign &design, QObject *parent);

    void setRows(QList<QStringList> rows);
    const QList<QStringList> &rows() const { return m_rows; }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SheetDesign &m_design;
    QList<QStringList> m_rows;
};
