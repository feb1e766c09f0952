// The track camera's sky without a portal: the main background's render
// "_BackgroundTexture" drawn behind everything, pixel for pixel.
uniform sampler2D _BackgroundTexture;

#pass Default
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
out vec2 v_screen;
void main() {
    v_screen = vurn_Vertex.xy * 0.5 + 0.5;
    gl_Position = vec4(vurn_Vertex.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_screen;
void main() { vurn_FragColor = vec4(texture(_BackgroundTexture, v_screen).rgb, 1.0); }
#endif
