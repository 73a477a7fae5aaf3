#include "question.h"

Question::Question(platform::Platform platform, QWidget* parent) : QWidget(parent), platform_(platform)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
