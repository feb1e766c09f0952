// "_MainTex" tinted by "_Color"; GRAYSCALE shows the luminance only.
#pragma multi_compile _ GRAYSCALE
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color * _Color;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color;
#ifdef GRAYSCALE
    c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    vurn_FragColor = c;
}
#endif
