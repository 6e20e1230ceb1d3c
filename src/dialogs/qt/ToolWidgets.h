#pragma once
// Pieces the tool dialogs share: the OK / CANCEL row (their lists are TLinesView, LinesView.h).

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace qx {

// "OK" (Button1, the default) and "CANCEL" (Button2, which rejects) at the right.
QHBoxLayout* OkCancelRow(QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel);

} // namespace qx
