// Flat colour: the material's or block's "_Color" times the vertex colour,
// under the world's fog; instanced draws take "_Color" per instance.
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
#ifdef VERTEX
out vec4 v_color;
out float v_depth;
void main() {
    VURN_SETUP_INSTANCE();
    v_color = vurn_Color * COLOR;
    vec4 world = vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
    v_depth = -(vurn_MatrixV * world).z;
    gl_Position = vurn_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
in float v_depth;
void main() { vurn_FragColor = vec4(vurn_ApplyFog(v_color.rgb, v_depth), v_color.a); }
#endif
