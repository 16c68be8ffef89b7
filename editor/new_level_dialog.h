// The new-level dialog "Neues Level": asks for the size 10..27.
#pragma once

#include "dialogs.h"

#include <QDialog>
#include <QLineEdit>

// The new-level dialog: asks for the size 10..27.
class TNL final : public QDialog {
    Q_OBJECT
  public:
    TNL(QWidget* main, EditorDialogs* dialogs);
    QLineEdit* groesse;
    void OKClick();
    // The size typed and accepted, -1 until OK (Escape and the close button cancel).
    int chosen() const { return chosen_; }
    void ask() { chosen_ = -1; }

  private:
    EditorDialogs* dialogs_;
    int chosen_ = -1;
};
