#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

// One delivered message, as the window shows it.
struct ReceivedMessage
{
    std::string id; // tells it from the other messages of its mailbox
    QString sender; // who sent it, as shown
    QString sent;   // when, as shown
    QString text;
};

// Where the logged-in user's messages wait until the user has seen them:
// a mailbox file of the folder network, or entries of the directory.
class MailboxSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The messages not yet shown, oldest first. A source that reads them
    // elsewhere may give them later, after `changed`.
    virtual std::vector<ReceivedMessage> Waiting() = 0;
    // The user has closed `message`: it leaves the mailbox, with any older
    // one. False when that cannot be recorded.
    virtual bool MarkShown(const ReceivedMessage& message) = 0;

signals:
    // Something may have arrived.
    void changed();
};
