// Process tags: a running process is found by its tag, a number that a later process
// took over or a text that is no tag is not.
#include "platform/prozess.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(ProzessTag, OnlyTheRunningProcessItNamesIsAlive) {
    const QString eigene = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(vcl::ProcessTag().startsWith(eigene + "-"));
    EXPECT_EQ(vcl::ProcessTag(QCoreApplication::applicationPid()), vcl::ProcessTag());
    EXPECT_EQ(vcl::ProcessTag(999999999), "");
    const struct {
        QString tag;
        bool lebt;
    } faelle[] = {
        {vcl::ProcessTag(), true},
        {eigene, true},              // written where the start was unknown
        {eigene + "-1", false},      // the number, taken over by a later process
        {"999999999-1", false},
        {"", false},
        {"0", false},
        {"-1", false},
        {"abc", false},
        {" " + eigene, false},
        {eigene + "-1-2", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(vcl::ProcessAlive(f.tag), f.lebt) << f.tag.toStdString();
}

}  // namespace
