#pragma once

#include <QString>

// Pictures of windows for a person to look at. The test programs run offscreen,
// so a screenshot test starts its own program again on the X display, running
// only the child cases named by the filter.
QString screenshotDir();                               // ENTRADA_SCREENSHOT_DIR
bool isScreenshotChild();                              // inside that second run
void runScreenshotChildOnX(const QString &gtestFilter); // fails the test when the child fails
