#pragma once
// Colours in the familiar 0x00BBGGRR form (255 is red), image lists addressed
// by index and the image component that shows one picture of such a list.

#include "platform/component.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVector>

class QPainter;

namespace vcl {

// Named colours as 0x00BBGGRR numbers. The system colours are fixed here to the
// values of a default desktop so that drawing decisions stay testable.
constexpr int clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
              clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
              clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
              clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
              clMedGray = 0xA4A0A0, clBtnFace = 0xF0F0F0, clWindow = 0xFFFFFF, clWindowText = 0x000000,
              clInfoBk = 0xE1FFFF, clHighlight = 0xD77800, clHighlightText = 0xFFFFFF;
// "No colour set" for components whose colour follows the style.
constexpr int clDefault = -1;

QColor toQColor(int color);
int fromQColor(const QColor& c);
// "clRed" -> 255; also "$00BBGGRR" and decimal numbers. A name without "cl" and
// any unknown name give clBlack.
int colorFromName(const QString& name);
// 255 -> "clRed"; colours without a name -> "$00BBGGRR".
QString colorToName(int color);
// The names colorFromName knows, in table order ("clBlack", "clMaroon", ...).
QStringList colorNames();
// RGB(r, g, b) -> 0x00BBGGRR.
constexpr int RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

// A list of equally sized pictures addressed by index. Until the programs ship
// their own pictures, missing entries are drawn as numbered placeholders.
class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* owner = nullptr, int width = 16, int height = 16);

    int Tag = 0;
    QString Name() const { return objectName(); }

    int Count() const { return int(images_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Appends a picture (scaled to the list's size); returns its index.
    int Add(const QPixmap& picture);
    // Replaces (or, past the end, fills up to) entry i.
    void setImage(int i, const QPixmap& picture);
    // Fills the list up to n entries with drawn placeholders.
    void ensureCount(int n);
    void Clear() { images_.clear(); }

    // Entry i; an empty pixmap when i is out of range.
    QPixmap GetBitmap(int i) const;
    QIcon GetIcon(int i) const;
    // Draws entry i with its top-left corner at (x, y); nothing when out of range.
    void Draw(QPainter* painter, int x, int y, int i) const;

    // The placeholder picture for index i: a coloured tile with the number.
    static QPixmap placeholder(int i, int width, int height);

private:
    int width_, height_;
    QVector<QPixmap> images_;
};

// Shows one picture: from an image list by index, or any pixmap.
class TImage : public Component<QLabel> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Shows entry `index` of `list` (an empty picture when out of range).
    void setImage(TImageList* list, int index);
    void setPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    // The index last shown with setImage, -1 otherwise.
    int ImageIndex() const { return index_; }
    const TImageList* ImageList() const { return list_; }

    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on) { setScaledContents(on); }

private:
    QPixmap picture_;
    TImageList* list_ = nullptr;
    int index_ = -1;
};

}  // namespace vcl
