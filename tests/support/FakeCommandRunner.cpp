/*
 * Records each command and calls the hook during the run; an outcome other than Ran returns before
 * the output file is touched, otherwise the old file is removed and m_answer's bytes may replace
 * it.
 */
#include "FakeCommandRunner.h"

#include <cstdio>
#include <fstream>

RunOutcome FakeCommandRunner::Run(const Command& command)
{
    m_commands.push_back(command);
    if (m_whileRunning)
        m_whileRunning(command);
    if (m_outcome != RunOutcome::Ran)
        return m_outcome;
    std::remove(command.outputFile.c_str());
    if (m_bWriteOutput) {
        std::ofstream out(command.outputFile, std::ios::binary | std::ios::trunc);
        out << m_answer(command);
    }
    return RunOutcome::Ran;
}
