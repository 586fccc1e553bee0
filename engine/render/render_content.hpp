#pragma once
// The authored fields of the drawing components that content places on templates.
namespace ab {

class ContentRegistry;

// Component "ParticleSystem" and its enumeration "SimulationSpace".
void registerRenderContent(ContentRegistry& r);

}  // namespace ab
