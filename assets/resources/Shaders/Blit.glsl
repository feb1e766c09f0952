// A copy of "_MainTex" over the whole target: full-screen blits without a material of their own.
uniform sampler2D _MainTex;

#pass Default
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = vurn_UV0;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
void main() { vurn_FragColor = texture(_MainTex, v_uv); }
#endif
