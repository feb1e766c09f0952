// The editor's waveform bars: instanced unit corner quads, each placed and
// scaled by its instance matrix, all in the material's "_Color", unlit and
// written as they are over the texture's transparent black.
#pragma multi_compile_instancing

uniform vec4 _Color;

#pass Default
#pragma blend off
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
void main() {
    VURN_SETUP_INSTANCE();
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
void main() { vurn_FragColor = _Color; }
#endif
