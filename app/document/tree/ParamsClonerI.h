#pragma once

// Lets a node that a tree edit makes take over an old node's colour, hidden state and flag.
class ParamsClonerI
{
public:
    virtual ~ParamsClonerI() = default;

    virtual void CloneParams(int source, int target) = 0;
};
