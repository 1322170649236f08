// The compared form of a user or workstation name: one form per name and back.
#include <gtest/gtest.h>

#include "common/namensform.h"
#include "platform/codec.h"

namespace {

using common::NameAusForm;
using common::NamensForm;

// Each name has its own form, which a latin1 column holds, and reads back as typed;
// names Windows-1252 holds without '&' keep the form older versions wrote.
TEST(NamensForm, OneFormPerNameAndBack) {
    const struct {
        QString name;
        QString form;
    } faelle[] = {
        {"Anna", "Anna"},
        {QString::fromUtf8("Jürgen Müßig €"), QString::fromUtf8("Jürgen Müßig €")},
        {QString::fromUtf8("Łukasz"), "&#321;ukasz"},
        {"&#321;ukasz", "&#38;#321;ukasz"},
        {"Strom & Licht", "Strom &#38; Licht"},
        {"&#38;", "&#38;#38;"},
        {QString::fromUtf16(u"A\uFEFF"), "A&#65279;"},
        {QString(QChar(0xFEFF)) + "A", "&#65279;A"},
        {QString::fromUtf8("Emo😀ji"), "Emo&#128512;ji"},
        {QString(QChar(0xD83D)) + "x", "&#55357;x"},  // a lone half is written as what it is
        {QString::fromUtf8("Ирина"), "&#1048;&#1088;&#1080;&#1085;&#1072;"},
        {QString(), QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(NamensForm(f.name), f.form);
        EXPECT_TRUE(vcl::ansiFremdeZeichen(f.form).isEmpty());
        EXPECT_EQ(NameAusForm(f.form), f.name);
        for (const auto& g : faelle)
            if (g.name != f.name) {
                EXPECT_NE(NamensForm(g.name), f.form) << g.name.toStdString();
            }
    }
}

// A text that holds no form reads as itself: older lock texts, and references of
// characters the code page holds, which the form never writes.
TEST(NamensForm, TextWithoutAFormReadsAsItself) {
    for (const char* text : {"Müller & Söhne", "&#65;", "&#0321;", "&#321", "&#;", "&#x141;", "&#99999999;", "a&b;c",
                             "&#1114112;", "&"}) {
        EXPECT_EQ(NameAusForm(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
    }
}

}  // namespace
