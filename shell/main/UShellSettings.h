// The build's settings the windows name: the support e-mail address (the
// form-creation message, "Support Email") and the product's home page.
#pragma once

#include <QString>

QString SupportEmailAddress();
QString HomepageUrl();
