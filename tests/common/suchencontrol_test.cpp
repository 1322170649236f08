// The shared find-next: a caret at the end of a text starts again from the top,
// and debug mode shows what the first grid rows were compared with.
#include "common/suchencontrol.h"

#include <QTextCursor>

#include "common/maincontext.h"
#include "platform/components.h"
#include "tests/support/test_fixture.h"

namespace {

using tk::test::ServicesFixture;

class SuchenControlTest : public ServicesFixture {
protected:
    void TearDown() override {
        common::setMain(nullptr);
        ServicesFixture::TearDown();
    }
};

TEST_F(SuchenControlTest, CaretAtTheEndStartsFromTheTop) {
    vcl::TButton knopf;
    vcl::TMemo memo;
    vcl::TRichEdit rich;
    for (QObject* feld : std::initializer_list<QObject*>{&memo, &rich}) {
        const bool istMemo = feld == &memo;
        SCOPED_TRACE(istMemo ? "memo" : "rich edit");
        svc.clear();
        QTextCursor c;
        if (istMemo) {
            memo.setPlainText("Heizung defekt, Heizung tauschen");
            c = memo.textCursor();
        } else {
            rich.setPlainText("Heizung defekt, Heizung tauschen");
            c = rich.textCursor();
        }
        c.movePosition(QTextCursor::End);
        istMemo ? memo.setTextCursor(c) : rich.setTextCursor(c);
        common::SuchenControl(istMemo ? common::kSucheMemo : common::kSucheRichEdit, 0, "heizung", QString(), feld,
                              &knopf, false);
        const QTextCursor nach = istMemo ? memo.textCursor() : rich.textCursor();
        EXPECT_EQ(nach.selectionStart(), 0);
        EXPECT_EQ(nach.selectedText(), "Heizung");
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        EXPECT_EQ(knopf.Caption(), "Weiter...");
    }
}

TEST_F(SuchenControlTest, DebugModeShowsTheFirstRowsCompared) {
    common::MainContext haupt(7);
    common::setMain(&haupt);
    haupt.oDebug = true;
    vcl::TStringGrid g(nullptr, 1, 5);
    g.setFixedRows(1);
    const char* zeilen[] = {"|Nr|Text|", "|1|Drucker|", "|2|Heizung defekt|", "|3|Heizung|", "|4|Netz|"};
    for (int r = 0; r < 5; ++r) g.setCell(0, r, zeilen[r]);
    vcl::TButton knopf;
    common::SuchenControl(common::kSucheGitter, 0, "HEIZUNG", QString(), &g, &knopf, false);
    EXPECT_EQ(g.Row(), 2);
    // rows 1 and 2 were compared; the term as searched, its place (0: none) and the row as it stands
    EXPECT_EQ(svc.messages(),
              QStringList({"zSuche= heizung\riPos= 0\rStart iInd/Ende iMax: 1/5\r\rzData:\r|1|Drucker|",
                           "zSuche= heizung\riPos= 4\rStart iInd/Ende iMax: 1/5\r\rzData:\r|2|Heizung defekt|"}));
    // rows from 3 on are compared silently
    svc.clear();
    common::SuchenControl(common::kSucheGitter, 0, "HEIZUNG", QString(), &g, &knopf, false);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(svc.messages().isEmpty());
}

}  // namespace
