#include "new_level_dialog.h"

#include "form_controls.h"
#include "level_text.h"

#include <algorithm>

TNL::TNL(QWidget* main, EditorDialogs* dialogs) : QDialog(main), dialogs_(dialogs) {
    setObjectName(QStringLiteral("NL"));
    setWindowTitle(QStringLiteral("Neues Level"));
    // Escape and the close button cancel: the level stays as it was.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(main->font());
    move(345, 313);
    QLabel* text = new QLabel(
        QStringLiteral("Bitte die Größe des neuen Labyrinths eingeben (10 - 27):"), this);
    text->setObjectName(QStringLiteral("Label1"));
    // As wide as its text in the fonts the system has, so that "(10 - 27):" shows.
    text->move(16, 16);
    text->adjustSize();
    setFixedSize(std::max(305, text->width() + 32), 106);
    groesse = control<QLineEdit>(this, "groesse", 128, 40, 49, 21);
    QPushButton* ok = button(this, "OK", QStringLiteral("OK"), 40, 72, 225, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TNL::OKClick);
}

void TNL::OKClick() {
    int n = 0;
    if (!isWholeNumber(groesse->text().toStdString(), &n) || n < MIN_EDITOR_SIZE ||
        n > MAX_EDITOR_SIZE) {
        dialogs_->warning(this,
                          QStringLiteral("Es sind nur ganze Zahlen zwischen 10 und 27 erlaubt!"));
        return;
    }
    chosen_ = n;
    accept();
}
