// Answering the file dialog a command opens, from a test: the dialog runs modal, so a timer
// waits for it to show.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

// Runs the event loop for a while: the program meets idle moments, as it waits for events.
inline void RunEventLoop() {
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers the next file dialog: runs look on it, then picks file (or cancels with an empty name).
inline void AnswerDialog(const QString& file, std::function<void(QFileDialog*)> look = {}) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        if (look) look(dialog);
        QDialog* box = dialog; // accept and reject are public on QDialog
        if (file.isEmpty()) return box->reject();
        // Typed, as selectFile leaves a focused name box alone.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        box->accept();
        if (dialog->isVisible()) box->reject(); // refused: fail the test rather than hang
    });
    poll->start(10);
}
