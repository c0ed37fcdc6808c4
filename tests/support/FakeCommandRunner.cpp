#include "FakeCommandRunner.h"

#include <fstream>

void FakeCommandRunner::Run(const Command& command)
{
    m_commands.push_back(command);
    if (!m_bWriteOutput)
        return;
    std::ofstream out(command.outputFile, std::ios::binary | std::ios::trunc);
    out << m_answer(command);
}
