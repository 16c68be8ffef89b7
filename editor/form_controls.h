// The form's controls made at their places, with the names the form gives them.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

// T needs a constructor taking a parent widget. The parent owns the control and deletes it with
// itself, so callers keep the pointer without freeing it.
template <typename T>
inline T* control(QWidget* parent, const char* name, int x, int y, int w, int h) {
    T* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    return c;
}

// Takes no size, unlike control(): adjustSize fits the label to this text, so a longer text set
// later needs another adjustSize.
inline QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y,
                           int w, int h) {
    QPushButton* b = control<QPushButton>(parent, name, x, y, w, h);
    b->setText(caption);
    return b;
}
