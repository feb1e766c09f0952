// The track texture's quads: the vertex colour (white, or an alpha fade up a gradient quad) times
// "_Color", per instance when drawn instanced; blended over the texture, unlit and without fog.
#pragma multi_compile_instancing

#ifdef INSTANCING_ON
uniform samplerBuffer _Color_Instanced;
#define COLOR texelFetch(_Color_Instanced, vurn_InstanceID)
#else
uniform vec4 _Color;
#define COLOR _Color
#endif

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec4 v_color;
void main() {
    VURN_SETUP_INSTANCE();
    v_color = vurn_Color * COLOR;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
