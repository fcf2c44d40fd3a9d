/*
 * Screenshot tests launch the same test program again as a child, on the xcb platform, with a
 * marker variable and a gtest filter. The child's output is forwarded, and the parent fails when
 * the child runs past 120 s or exits nonzero.
 */
#include "XScreenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

QString screenshotDir() { return qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR"); }

bool isScreenshotChild() { return qEnvironmentVariableIsSet("ENTRADA_SCREENSHOT_CHILD"); }

void runScreenshotChildOnX(const QString &gtestFilter)
{
    // Creates the folder and its parents, where the child saves its pictures.
    QDir().mkpath(screenshotDir());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overrides the offscreen platform, so the child draws on the X display.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ENTRADA_SCREENSHOT_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + gtestFilter});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0);
}
