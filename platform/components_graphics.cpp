/*
 * Converts colours between 0x00BBGGRR numbers, QColor and names, and holds pictures that are
 * fetched by index. Both directions of the name lookup walk the table kNamed from the front. A
 * TImageList brings each picture to its own size on entry, so GetBitmap, GetIcon and Draw hand out
 * what is stored without scaling. TImage takes a copy of the list's picture when setImage is
 * called, so a later change in the list shows only after another setImage.
 */
#include "platform/components_graphics.h"

#include <QPainter>

namespace vcl {

namespace {
struct NamedColor {
    const char* name;
    int value;
};
const NamedColor kNamed[] = {
    {"clBlack", clBlack},         {"clMaroon", clMaroon},     {"clGreen", clGreen},         {"clOlive", clOlive},
    {"clNavy", clNavy},           {"clPurple", clPurple},     {"clTeal", clTeal},           {"clGray", clGray},
    {"clSilver", clSilver},       {"clRed", clRed},           {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},           {"clFuchsia", clFuchsia},   {"clAqua", clAqua},           {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},         {"clMedGray", clMedGray},
    {"clBtnFace", clBtnFace},     {"clWindow", clWindow},     {"clWindowText", clWindowText}, {"clInfoBk", clInfoBk},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
};
}  // namespace

// Red is the lowest byte: 0xD77800 gives red 0, green 120 and blue 215. Negative numbers,
// clDefault among them, give an invalid QColor, which fromQColor turns back into clDefault.
QColor toQColor(int color) {
    if (color < 0) return QColor();
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int fromQColor(const QColor& c) { return c.isValid() ? RGB(c.red(), c.green(), c.blue()) : clDefault; }

int colorFromName(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith('$')) {
        bool ok = false;
        int v = n.mid(1).toInt(&ok, 16);
        return ok ? v : clBlack;
    }
    bool ok = false;
    int v = n.toInt(&ok);
    if (ok) return v;
    for (const NamedColor& c : kNamed)
        if (n.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.value;
    return clBlack;
}

QString colorToName(int color) {
    // system colours share values with plain ones (clWindow = clWhite); the plain name comes first
    for (const NamedColor& c : kNamed)
        if (c.value == color) return QLatin1String(c.name);
    // Padded to eight digits, so 0x123456 becomes "$00123456".
    return QStringLiteral("$%1").arg(uint(color), 8, 16, QLatin1Char('0')).toUpper();
}

QStringList colorNames() {
    QStringList out;
    for (const NamedColor& c : kNamed) out << QLatin1String(c.name);
    return out;
}

TImageList::TImageList(QObject* owner, int width, int height) : QObject(owner), width_(width), height_(height) {}

// The aspect ratio is kept, so a 32x16 picture in a 16x16 list is stored as 16x8. A null picture
// is stored as it is and still takes up an index.
int TImageList::Add(const QPixmap& picture) {
    images_.push_back(picture.isNull() || picture.size() == QSize(width_, height_)
                          ? picture
                          : picture.scaled(width_, height_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return int(images_.size()) - 1;
}

void TImageList::setImage(int i, const QPixmap& picture) {
    if (i < 0) return;
    // Entries between the old end and i become numbered placeholders; the one made for i itself is
    // replaced right after.
    ensureCount(i + 1);
    images_[i] = picture.isNull() || picture.size() == QSize(width_, height_)
                     ? picture
                     : picture.scaled(width_, height_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void TImageList::ensureCount(int n) {
    while (images_.size() < n) images_.push_back(placeholder(int(images_.size()), width_, height_));
}

QPixmap TImageList::GetBitmap(int i) const { return i >= 0 && i < images_.size() ? images_[i] : QPixmap(); }

QIcon TImageList::GetIcon(int i) const {
    QPixmap p = GetBitmap(i);
    return p.isNull() ? QIcon() : QIcon(p);
}

void TImageList::Draw(QPainter* painter, int x, int y, int i) const {
    if (i >= 0 && i < images_.size() && !images_[i].isNull()) painter->drawPixmap(x, y, images_[i]);
}

QPixmap TImageList::placeholder(int i, int width, int height) {
    QPixmap p(width, height);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // a hue per index so that neighbouring symbols differ
    QColor fill = QColor::fromHsv((i * 47) % 360, 120, 220);
    g.setBrush(fill);
    g.setPen(fill.darker(150));
    // The inset of half a pixel keeps the one pixel wide outline inside the tile.
    g.drawRoundedRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0), 3, 3);
    QFont f = g.font();
    f.setPixelSize(qMax(6, height / 2));
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QString::number(i));
    return p;
}

TImage::TImage(QWidget* parent) : Component<QLabel>(parent) { setAlignment(Qt::AlignCenter); }

void TImage::setImage(TImageList* list, int index) {
    // Copies of one pixmap share their cacheKey, so equal keys mean the same picture without
    // comparing pixels. The comparison has to come before list_ and index_ are overwritten.
    QPixmap bild = list ? list->GetBitmap(index) : QPixmap();
    // the picture shown already is not laid out and drawn again
    const bool gleich = list == list_ && index == index_ && bild.cacheKey() == picture_.cacheKey();
    list_ = list;
    index_ = index;
    if (gleich) return;
    picture_ = std::move(bild);
    setPixmap(picture_);
}

void TImage::setPicture(const QPixmap& picture) {
    list_ = nullptr;
    index_ = -1;
    picture_ = picture;
    setPixmap(picture_);
}

}  // namespace vcl
