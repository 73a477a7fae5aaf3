#include "frm_about.h"

frmAbout::frmAbout(platform::Platform platform, QWidget* parent) : QWidget(parent), platform_(platform)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
