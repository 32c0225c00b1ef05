#pragma once

#include <QString>

// The program's help: one HTML page per topic in the program folder's help folder, opened by the
// topic's context number.

// Every topic the program opens, with its context number: the one list the context type, the list
// of all contexts and the shipped pages all follow.
#define TAVROLIN_HELP_TOPICS(TOPIC)                                                                          \
    TOPIC(ProgramFolders, 3)                                                                                 \
    TOPIC(SiteFolders, 5)                                                                                    \
    TOPIC(Contents, 9999)

// A help topic by its context number; windows open help only through these.
enum class THelpContext : int
{
#define TAVROLIN_HELP_ENUMERATOR(name, number) name = number,
    TAVROLIN_HELP_TOPICS(TAVROLIN_HELP_ENUMERATOR)
#undef TAVROLIN_HELP_ENUMERATOR
};

// Every context the program opens, in the order of the list above.
inline constexpr THelpContext AllHelpContexts[] = {
#define TAVROLIN_HELP_LIST_ENTRY(name, number) THelpContext::name,
    TAVROLIN_HELP_TOPICS(TAVROLIN_HELP_LIST_ENTRY)
#undef TAVROLIN_HELP_LIST_ENTRY
};

// help/<context>.html under the program folder.
QString HelpTopicFile(THelpContext context);

// Opens the topic's page in the desktop's browser; the user is told when it cannot be opened.
void ShowHelpTopic(THelpContext context);
