// The program's own pictures for menus and tool buttons: small 16 x 16 drawings
// kept here as character maps (one letter per pixel, "." transparent) and
// painted into the common image list at their indices at start. Indices
// without a drawing keep their numbered placeholder.

#include <QColor>
#include <QImage>
#include <QPixmap>

#include "orders/app/hauptfenster_bilder.h"
#include "platform/components_graphics.h"

namespace kortavel {

namespace {

// Turns character maps into pixmaps. Each Zeichnung pairs an image index with its rows of letters,
// and the constant table below holds them all. BildZeichnen searches that table for an index,
// colours the picture pixel by pixel through ZeichenFarbe and returns it at its native size.
// BilderEintragen walks the same table, has each entry drawn that way and hands the scaled result
// to the image list, while GezeichneteBilder only reports which indices are covered. Nothing is
// cached, so every call draws afresh, and the table is the single place to add or change a
// picture.
struct Zeichnung {
    // Position in the image list, not in the table: the entry with index 17 stands directly after
    // the one with index 7. It comes first because the entries are filled in member order.
    int index;
    // Rows from top to bottom, each read from left to right. All 16 must be given: a row left out
    // would be a null pointer, which BildZeichnen reads without asking. A blank row is therefore
    // written as 16 dots.
    const char* zeilen[16];
};

// The order of the entries is free, because lookups compare the index and do not count positions.
// An index should stand here once only: BildZeichnen stops at the first match, so a second entry
// with the same number would never be drawn. The status pictures lie one below their status
// number, so status 1 is index 0 and status 8 is index 7.
const Zeichnung kGezeichneteBilder[] = {
    // the statuses 1 to 8: done, in work, open, cancelled, partly done, waiting, forwarded, locked
    {0, {"................", "................", "..............G.", ".............GG.", "............GGG.", "...........GGG..", "..........GGG...", ".G.......GGG....", ".GG.....GGG.....", ".GGG...GGG......", "..GGG.GGG.......", "...GGGGG........", "....GGG.........", ".....G..........", "................", "................"}},
    {1, {"................", "...........kk...", "..........kook..", ".........kyyook.", "........kyyyyk..", ".......kyyyyk...", "......kyyyyk....", ".....kyyyyk.....", "....kyyyyk......", "...kyyyyk.......", "..kwyyyk........", "..kwwyk.........", "..kkwk..........", "..kkk...........", "................", "................"}},
    {2, {"................", ".....bbbbbb.....", "...bbbbbbbbbb...", "..bbbwwwwwwbbb..", "..bbwwwwwwwwbb..", ".bbwwwwwwwwwwbb.", ".bbwwwwwwwwwwbb.", ".bbwwwwwwwwwwbb.", ".bbwwwwwwwwwwbb.", ".bbwwwwwwwwwwbb.", ".bbwwwwwwwwwwbb.", "..bbwwwwwwwwbb..", "..bbbwwwwwwbbb..", "...bbbbbbbbbb...", ".....bbbbbb.....", "................"}},
    {3, {"................", ".rr..........rr.", ".rrr........rrr.", "..rrr......rrr..", "...rrr....rrr...", "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......", "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...", "..rrr......rrr..", ".rrr........rrr.", ".rr..........rr.", "................"}},
    {4, {"................", ".....GGGGGG.....", "...GGGGGGGGGG...", "..GGGGGGGwwwGG..", "..GGGGGGGwwwwG..", ".GGGGGGGGwwwwGG.", ".GGGGGGGGwwwwwG.", ".GGGGGGGGwwwwwG.", ".GGGGGGGGwwwwwG.", ".GGGGGGGGwwwwwG.", ".GGGGGGGGwwwwGG.", "..GGGGGGGwwwwG..", "..GGGGGGGwwwGG..", "...GGGGGGGGGG...", ".....GGGGGG.....", "................"}},
    {5, {"................", "..BBBBBBBBBBBB..", "...kwwwwwwwwk...", "...kyyyyyyyyk...", "....kyyyyyyk....", ".....kyyyyk.....", "......kyyk......", ".......kk.......", ".......kk.......", "......kwywk.....", ".....kwwywwk....", "....kwwyyywwk...", "...kwyyyyyyywk..", "...kyyyyyyyyk...", "..BBBBBBBBBBBB..", "................"}},
    {6, {"................", "................", "........b.......", "........bb......", "........bbb.....", "bbbbbbbbbbbb....", "bbbbbbbbbbbbb...", "bbbbbbbbbbbbbb..", "bbbbbbbbbbbbb...", "bbbbbbbbbbbb....", "........bbb.....", "........bb......", "........b.......", "................", "................", "................"}},
    {7, {"................", ".....dddddd.....", "....dd....dd....", "...dd......dd...", "...dd......dd...", "...dd......dd...", "..oooooooooooo..", "..oyyyyyyyyyyo..", "..oyyyyykkyyyo..", "..oyyyyykkyyyo..", "..oyyyyyykyyyo..", "..oyyyyyykyyyo..", "..oyyyyyyyyyyo..", "..oooooooooooo..", "................", "................"}},
    {17, {"................", ".kkkkkkkkkkkkk..", ".kwwwwwwwwwwwk..", ".kwwwwwwwwwwGk..", ".kwwwwwwwwwGGk..",
          ".kwwwwwwwwGGwk..", ".kwGwwwwwGGwwk..", ".kwGGwwwGGwwwk..", ".kwwGGwGGwwwwk..", ".kwwwGGGwwwwwk..",
          ".kwwwwGwwwwwwk..", ".kwwwwwwwwwwwk..", ".kwwwwwwwwwwwk..", ".kkkkkkkkkkkkk..", "................",
          "................"}},
    {48, {"................", "................", "..gggggggggggg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..",
          "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..",
          "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gggggggggggg..", "................",
          "................"}},
    {49, {"................", "................", "..gggggggggggg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwbg..",
          "..gwwwwwwwwbbg..", "..gwwwwwwwbbwg..", "..gwbwwwwbbwwg..", "..gwbbwwbbwwwg..", "..gwwbbbbwwwwg..",
          "..gwwwbbwwwwwg..", "..gwwwwwwwwwwg..", "..gwwwwwwwwwwg..", "..gggggggggggg..", "................",
          "................"}},
    {70, {"................", "................", "................", "................", "................",
          "................", "...kkkkkkkkk....", "....kkkkkkk.....", ".....kkkkk......", "......kkk.......",
          ".......k........", "................", "................", "................", "................",
          "................"}},
    {126, {"................", "................", "..dddddddddddd..", "..dggggggggggd..", "..dggggggggggd..",
           "..dggggggggggd..", "..dggggggggggd..", "..dggggggggggd..", "..dddddddddddd..", ".dwwwwwwwwwwwwd.",
           ".dwkwkwkwkwkwwd.", "dwwwwwwwwwwwwwwd", "dddddddddddddddd", "................", "................",
           "................"}},
    {127, {"................", "................", "..dddddddddddd..", "..dGGGGGGGGGGd..", "..dGGwGGGGGGGd..",
           "..dGwGGGGGGGGd..", "..dGGGGGGGGGGd..", "..dGGGGGGGGGGd..", "..dddddddddddd..", ".dwwwwwwwwwwwwd.",
           ".dwkwkwkwkwkwwd.", "dwwwwwwwwwwwwwwd", "dddddddddddddddd", "................", "................",
           "................"}},
    {28, {"...........y....", "..kkkkkkk.yyy...", "..kwwwwwkkyyyyy.", "..kwwwwwwk.yyy..", "..kwwwwwwwk.y...",
          "..kwwwwwwwwk....", "..kwgggggwwk....", "..kwwwwwwwwk....", "..kwgggggggk....", "..kwwwwwwwwk....",
          "..kwgggggggk....", "..kwwwwwwwwk....", "..kwgggggggk....", "..kwwwwwwwwk....", "..kkkkkkkkkk....",
          "................"}},
    {9, {".kkkkkkkk.......", ".kwwwwwwk.......", ".kwggggwk.......", ".kwwwwwwk.......", ".kwggggkkkkkkkk.",
         ".kwwwwwkwwwwwwk.", ".kwggggkwggggwk.", ".kwwwwwkwwwwwwk.", ".kkkkkkkwggggwk.", ".......kwwwwwwk.",
         ".......kwggggwk.", ".......kwwwwwwk.", ".......kwggggwk.", ".......kwwwwwwk.", ".......kkkkkkkk.",
         "................"}},
    {10, {"................", "................", "........G.......", "........GG......", "........GGG.....",
          "GGGGGGGGGGGG....", "GGGGGGGGGGGGG...", "GGGGGGGGGGGGGG..", "GGGGGGGGGGGGG...", "GGGGGGGGGGGG....",
          "........GGG.....", "........GG......", "........G.......", "................", "................",
          "................"}},
    {11, {"................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kbbwggggggggwk.", ".kwwwwwwwwwwwwk.",
          ".kbbwggggggggwk.", ".kwwwwwwwwwwwwk.", ".kbbwggggggggwk.", ".kwwwwwwwwwwwwk.", ".kbbwggggggggwk.",
          ".kwwwwwwwwwwwwk.", ".kbbwggggggggwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.", "................",
          "................"}},
    {13, {"................", "......bbbb......", "...b..bbbb..b...", "..bbbbbbbbbbbb..", "...bbbbbbbbbb...",
          "...bbbb..bbbb...", ".bbbbb....bbbbb.", ".bbbb......bbbb.", ".bbbb......bbbb.", ".bbbbb....bbbbb.",
          "...bbbb..bbbb...", "...bbbbbbbbbb...", "..bbbbbbbbbbbb..", "...b..bbbb..b...", "......bbbb......",
          "................"}},
    {14, {"................", "......oooo......", ".....oooooo.....", ".....oooooo.....", ".....oooooo.....",
          "......oooo......", "................", "....yyyyyyyy....", "...yyyyyyyyyy...", "..yyyyyyyyyyyy..",
          "..yyyyyyyyyyyy..", "..yyyyyyyyyyyy..", "..yyyyyyyyyyyy..", "..yyyyyyyyyyyy..", "................",
          "................"}},
    {15, {"................", ".....oooooo.....", "....oo....oo....", "...oo......oo...", "...oo......oo...",
          "...........oo...", "..........oo....", ".........oo.....", "........oo......", ".......oo.......",
          ".......oo.......", "................", ".......oo.......", ".......oo.......", "................",
          "................"}},
    {18, {"................", ".....dddddd.....", "....dd....dd....", "...dd......dd...", "...dd......dd...",
          "...dd......dd...", "..yyyyyyyyyyyy..", "..yyyyyyyyyyyy..", "..yyyyykkyyyyy..", "..yyyyykkyyyyy..",
          "..yyyyyykyyyyy..", "..yyyyyykyyyyy..", "..yyyyyyyyyyyy..", "..yyyyyyyyyyyy..", "................",
          "................"}},
    {19, {"................", ".BBBBBBBBBBBBBB.", ".BooooooooooooB.", ".BBBBBBBBBBBBBB.", "..BooooooooooB..",
          "..BooooooooooB..", "..BoooBBBBoooB..", "..BoooooooooooB.", "..BooooooooooB..", "..BooooooooooB..",
          "..BooooooooooB..", "..BooooooooooB..", "..BBBBBBBBBBBB..", "................", "................",
          "................"}},
    {32, {"................", "....kkkkk.......", "...kwwwwwk......", "..kwbwwwwwk.....", "..kwbwwwwwk.....",
          "..kwwwwwwwk.....", "..kwwwwwwwk.....", "...kwwwwwk......", "....kkkkkkk.....", "..........kk....",
          "...........kk...", "............kk..", ".............kk.", "..............k.", "................",
          "................"}},
    {51, {"................", "..............k.", "..........GG..k.", "..........GG..k.", "......rr..GG..k.",
          "......rr..GG..k.", "......rr..GG..k.", "..bb..rr..GG..k.", "..bb..rr..GG..k.", "..bb..rr..GG..k.",
          "..bb..rr..GG..k.", "..bb..rr..GG..k.", "kkkkkkkkkkkkkkk.", "................", "................",
          "................"}},
    {107, {"................", "....nnnnnnnn....", "..nnbbbbbbbbnn..", "..nbbbbbbbbbbn..", "..nnbbbbbbbbnn..",
           "..nbnnnnnnnnbn..", "..nbbbbbbbbbbn..", "..nnbbbbbbbbnn..", "..nbnnnnnnnnbn..", "..nbbbbbbbbbbn..",
           "..nnbbbbbbbbnn..", "..nbnnnnnnnnbn..", "..nbbbbbbbbbbn..", "...nnbbbbbbnn...", ".....nnnnnn.....",
           "................"}},
    {113, {"................", "....k......k....", ".....k....k.....", "......rrrr......", ".k...rrrrrr...k.",
           "..k.rrkrrkrr.k..", "....rrrrrrrr....", "kkk.rrkrrkrr.kkk", "....rrrrrrrr....", "..k.rrkrrkrr.k..",
           ".k...rrrrrr...k.", "......rrrr......", "................", "................", "................",
           "................"}},
};

// Gives the colour of one map letter. Upper and lower case are different colours: 'g' is grey but
// 'G' green, 'b' is blue but 'B' brown. A new letter needs its case here before a drawing can use
// it.
QColor ZeichenFarbe(char c) {
    switch (c) {
        case 'k': return QColor(0, 0, 0);
        case 'w': return QColor(255, 255, 255);
        case 'g': return QColor(160, 160, 160);
        case 'd': return QColor(96, 96, 96);
        case 'G': return QColor(0, 150, 0);
        case 'b': return QColor(40, 90, 200);
        case 'n': return QColor(0, 0, 128);
        case 'r': return QColor(210, 30, 30);
        case 'y': return QColor(240, 200, 40);
        case 'o': return QColor(230, 140, 50);
        case 'B': return QColor(140, 90, 40);
        // Alpha 0 makes the pixel fully transparent. The dot has no case of its own and ends up
        // here, and so does a mistyped letter, which shows as a hole in the picture and not as an
        // error.
        default: return QColor(0, 0, 0, 0);
    }
}

}  // namespace

// Searches the table from the start and draws the first entry that matches. It makes a QPixmap, so
// the GUI application object has to exist before the first call.
QPixmap BildZeichnen(int index) {
    for (const Zeichnung& z : kGezeichneteBilder) {
        if (z.index != index) continue;
        // The format needs an alpha channel, otherwise the dots could not stay see-through on a
        // menu or button.
        QImage bild(16, 16, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. The loop below leaves out whatever lies behind the
        // end of a short row, so those pixels get their transparency from here.
        bild.fill(Qt::transparent);
        // y picks the row and x the letter in it. In the drawing for index 0, row 2 has its only
        // 'G' at x = 14, so pixel (14, 2) becomes green (0, 150, 0) and the rest of that row stays
        // transparent. The inner loop stops at the end of the string or after 16 letters, so a
        // short row is allowed and surplus letters are ignored.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16 && z.zeilen[y][x]; ++x) bild.setPixelColor(x, y, ZeichenFarbe(z.zeilen[y][x]));
        return QPixmap::fromImage(bild);
    }
    // No entry has this index. The caller can tell by isNull() on the result, which is true for a
    // default-made pixmap.
    return QPixmap();
}

// Collects the numbers straight from the table, so a new drawing is included without a change
// here. They come in table order, which is not ascending: 127 is followed by 28 and then 9. A
// caller that needs them sorted has to sort its own copy.
QList<int> GezeichneteBilder() {
    QList<int> liste;
    for (const Zeichnung& z : kGezeichneteBilder) liste << z.index;
    return liste;
}

// Draws each table entry and sets it at its own index; indices without an entry are not touched.
// The target size is read from the list, so its width and height must be set before this call.
void BilderEintragen(vcl::TImageList* liste) {
    // Without a list there is nothing to fill, and the call ends without a message.
    if (!liste) return;
    for (const Zeichnung& z : kGezeichneteBilder) {
        // The index comes from the table itself, so the lookup finds an entry and the pixmap is
        // not empty. The aspect ratio is kept when scaling: a 32 x 32 list turns every map letter
        // into a block of 2 x 2 pixels, while a 24 x 16 list still gets a 16 x 16 picture.
        const QPixmap bild = BildZeichnen(z.index);
        // scaled without smoothing: the drawings keep their pixels
        liste->setImage(z.index, bild.scaled(liste->Width(), liste->Height(), Qt::KeepAspectRatio, Qt::FastTransformation));
    }
}

}  // namespace kortavel
