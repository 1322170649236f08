#include "common/sprache.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/qt_services.h"

// Menus show their shortcuts and standard dialogs their buttons in German.
TEST(Sprache, QtsOwnTextsAreGerman) {
    ASSERT_TRUE(common::DeutscheQtTexteLaden());
    EXPECT_TRUE(common::DeutscheQtTexteLaden());  // a second call changes nothing
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_F6).toString(QKeySequence::NativeText), "Strg+F6");
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_E).toString(QKeySequence::NativeText), "Alt+Umschalt+E");
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Yes)->text(), "&Ja");
}

// The file dialogs list a file's size, type and date in German too, whatever
// the machine's locale ("449 bytes", "plain text document", "16 Dec" before).
TEST(Sprache, FileDialogsListFilesInGerman) {
    ASSERT_TRUE(common::DeutscheQtTexteLaden());
    QTemporaryDir ordner;
    QFile datei(ordner.filePath("vorlage.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(449, 'x'));
    datei.close();

    // the dialog's list once it shows the file, read as the user sees it
    QStringList gesehen;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* liste = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        if (!liste) return;
        const QAbstractItemModel* m = liste->model();
        for (int r = 0; r < m->rowCount(liste->rootIndex()); ++r) {
            const auto zelle = [&](int spalte) { return m->index(r, spalte, liste->rootIndex()).data().toString(); };
            if (zelle(0) != "vorlage.txt" || zelle(1).isEmpty()) continue;
            gesehen = {zelle(1), zelle(2), zelle(3)};
            dialog->reject();
        }
    });
    wache.start(20);
    vcl::QtServices dienste;
    const QString gewaehlt = dienste.SaveFileName("Auftragsvorlage sichern", ordner.path(), "Vorlagen (*.txt)");
    EXPECT_TRUE(gewaehlt.isEmpty());

    ASSERT_EQ(gesehen.size(), 3);
    EXPECT_EQ(gesehen[0], "449 Bytes");
    EXPECT_EQ(gesehen[1], "Einfaches Textdokument");
    EXPECT_EQ(gesehen[2], QLocale(QLocale::German, QLocale::Germany)
                              .toString(QFileInfo(datei).lastModified(), QLocale::ShortFormat));
}

// The printer set-up only chooses the printer the next print keeps: its button
// confirms the choice and does not promise a print.
TEST(Sprache, ThePrinterSetUpConfirmsItsChoiceWithOK) {
    ASSERT_TRUE(common::DeutscheQtTexteLaden());
    QStringList knoepfe;
    QString titel;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* leiste = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        if (!leiste || !dialog->isVisible()) return;
        titel = dialog->windowTitle();
        for (QAbstractButton* b : leiste->buttons()) knoepfe << b->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    wache.start(20);
    vcl::QtServices dienste;
    QPrinter drucker;
    EXPECT_FALSE(dienste.PrinterSetupDialog(drucker));
    EXPECT_EQ(titel, "Drucker einrichten");
    EXPECT_TRUE(knoepfe.contains("OK")) << knoepfe.join(", ").toStdString();
    for (const QString& k : knoepfe) EXPECT_FALSE(k.contains("Drucken")) << k.toStdString();
}
