/*
 * Builds the right-aligned OK and CANCEL row of a tool dialog; the caller wires OK, while CANCEL
 * already rejects.
 */
#include "dialogs/qt/ToolWidgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qx {

QHBoxLayout* OkCancelRow(QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    row->addStretch();
    Ok = new QPushButton("OK", Dialog);
    Ok->setObjectName("Button1");
    Ok->setDefault(true);
    Cancel = new QPushButton("CANCEL", Dialog);
    Cancel->setObjectName("Button2");
    row->addWidget(Ok);
    row->addWidget(Cancel);
    QObject::connect(Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    return row;
}

} // namespace qx
