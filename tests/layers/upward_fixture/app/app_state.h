// The shell state of the fixture.
#pragma once
