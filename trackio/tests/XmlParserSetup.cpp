#include <gtest/gtest.h>

#include "trackio/GpxTrackLoader.h"

namespace {

// The program prepares the XML parser once at start-up; the tests do the same.
class XmlParserSetup : public testing::Environment
{
public:
    void SetUp() override { GpxTrackLoader::PrepareXmlParser(); }
};

testing::Environment* const setup = testing::AddGlobalTestEnvironment(new XmlParserSetup);

}  // namespace
