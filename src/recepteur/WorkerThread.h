#pragma once

#include <QThread>

// A thread of its own for one worker object: the worker's slots, timers and
// socket notifiers run there, so that a server slow to answer never holds
// the windows. The worker is deleted on that thread when it ends.
class WorkerThread final
{
public:
    // Takes `worker`, an object without parent, and starts the thread.
    explicit WorkerThread(QObject* worker);
    // Lets the worker finish what it was asked (a closed message's deletion
    // among them), each exchange bounded by its connection, then ends.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

private:
    QObject* m_worker;
    QThread m_thread;
};
