#include "dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

QString QtEditorDialogs::openFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent);
}

QString QtEditorDialogs::saveFileName(QWidget* parent) {
    // The editor overwrites without asking, as level designers expect of it.
    return QFileDialog::getSaveFileName(parent, QString(), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtEditorDialogs::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QStringLiteral("Bestätigung"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtEditorDialogs::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Warnung"), text, QMessageBox::Ok);
}

void QtEditorDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Fehler"), text, QMessageBox::Ok);
}

void QtEditorDialogs::runModal(QDialog* dialog) {
    dialog->exec();
}
