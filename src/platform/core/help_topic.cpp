/*
 * Names each topic's page by its context number, so ProgramFolders opens help/3.html in the
 * program's help folder.
 */
#include "platform/core/help_topic.h"

#include "platform/core/paths.h"
#include "platform/core/shell.h"

QString HelpTopicFile(THelpContext context)
{
    return JoinPath(ProgramSubfolder(QStringLiteral("help")),
                    QString::number(int(context)) + QStringLiteral(".html"));
}

void ShowHelpTopic(THelpContext context)
{
    OpenDocument(HelpTopicFile(context));
}
